class Demo {
String? userName;List<String>? tags;DemoOwner? owner;List<DemoItems>? items;

Demo({this.userName,this.tags,this.owner,this.items,});

Demo.fromJson(Map<String, dynamic> json) {
userName = json['user_name']?.toString();
if (json['tags'] != null) {
 tags = (json['tags'] as List).map<String>((e) => e.toString()).toList(); 
}
owner = json['owner'] != null ?  DemoOwner.fromJson(json['owner']) : null;
if (json['items'] != null) {
 items = (json['items'] as List).map((e) => DemoItems.fromJson(e)).toList(); 
}
}

Map<String, dynamic> toJson() {
return {
'user_name' : userName,
'tags' : tags,
'owner' : owner?.toJson(),
'items' : items?.map((e) => e.toJson()).toList(),
};
}
}
    class DemoOwner {
double? id;

DemoOwner({this.id,});

DemoOwner.fromJson(Map<String, dynamic> json) {
id = json['id']?.toDouble();
}

Map<String, dynamic> toJson() {
return {
'id' : id,
};
}
}
    