class Demo {
  int? id;
  String? name;
  DemoAddress? address;
  List<String>? tags;
  List<DemoOrders>? orders;
  List<List<int>?>? grid;

  Demo({this.id, this.name, this.address, this.tags, this.orders, this.grid});

  Demo.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    name = json['name']?.toString();
    address = json['address'] != null
        ? DemoAddress.fromJson(json['address'])
        : null;
    if (json['tags'] != null) {
      tags = (json['tags'] as List).map<String>((e) => e.toString()).toList();
    }
    if (json['orders'] != null) {
      orders = (json['orders'] as List)
          .map((e) => DemoOrders.fromJson(e))
          .toList();
    }
    if (json['grid'] != null) {
      grid = (json['grid'] as List)
          .map((e) => (e as List).map<int>((e) => e as int).toList())
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'name': name,
      'address': address?.toJson(),
      'tags': tags,
      'orders': orders?.map((e) => e.toJson()).toList(),
      'grid': grid,
    };
  }

  Demo copyWith({
    int? id,
    String? name,
    DemoAddress? address,
    List<String>? tags,
    List<DemoOrders>? orders,
    List<List<int>?>? grid,
  }) {
    return Demo(
      id: id ?? this.id,
      name: name ?? this.name,
      address: address ?? this.address,
      tags: tags ?? this.tags,
      orders: orders ?? this.orders,
      grid: grid ?? this.grid,
    );
  }
}

class DemoAddress {
  String? street;
  String? zip;

  DemoAddress({this.street, this.zip});

  DemoAddress.fromJson(Map<String, dynamic> json) {
    street = json['street']?.toString();
    zip = json['zip']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {'street': street, 'zip': zip};
  }

  DemoAddress copyWith({String? street, String? zip}) {
    return DemoAddress(street: street ?? this.street, zip: zip ?? this.zip);
  }
}

class DemoOrders {
  String? sku;
  int? qty;
  double? price;

  DemoOrders({this.sku, this.qty, this.price});

  DemoOrders.fromJson(Map<String, dynamic> json) {
    sku = json['sku']?.toString();
    qty = json['qty'];
    price = json['price']?.toDouble();
  }

  Map<String, dynamic> toJson() {
    return {'sku': sku, 'qty': qty, 'price': price};
  }

  DemoOrders copyWith({String? sku, int? qty, double? price}) {
    return DemoOrders(
      sku: sku ?? this.sku,
      qty: qty ?? this.qty,
      price: price ?? this.price,
    );
  }
}
